#pragma once
#include <exception>

namespace Spec {

// Runs one step of the spreadsheet work whose failure is ignored, so that
// the next step runs.
template <class F>
void Skip(F&& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace Spec
