/*
 * Makes each thread's block maker on its first call there.
 */
#include "platform/cadhost/ModelBlocks.h"

namespace cadhost {

BlockMaker& ModelBlocks()
{
    thread_local BlockMaker maker;
    return maker;
}

} // namespace cadhost
