# Sourced by the scripts that build: where ccache exists, the compiler runs
# through it. The cache outlives the build folders: a clean clone on the same
# machine compiles only what changed. Paths are hashed relative to the
# checkout ($root), so clones in other folders share it.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
  export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
