# The layers of the code and what each may include besides itself; a higher
# layer never appears in a lower one's list. A file belongs to the layer of
# the longest folder its path starts with (under src/, tests/ or tools/), and
# an include "x/y/Z.h" names the layer of the longest folder it starts with.
# Files outside every layer (src/main.cpp, tests/common) and includes of no
# layer (Qt, the standard library, a test folder's own headers) are not
# checked. cmake/CheckLayers.cmake enforces the table as a test.
set(TOVRIN_LAYERS
  "app:"
  "platform/cadhost:   app"
  "platform/workbook:  app"
  "attributes:         app"
  "database:           app attributes"
  "excel:              app attributes database platform/workbook"
  "specification:      app attributes database excel platform/workbook"
  "cad:                app attributes database specification excel platform/cadhost platform/workbook"
  "app/widgets:        app"
  "ui:                 app app/widgets attributes database cad excel specification platform/cadhost platform/workbook"
  "tools:              app platform/cadhost platform/workbook"
)
