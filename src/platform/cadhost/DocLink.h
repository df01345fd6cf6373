#pragma once

namespace cadhost {

class ModelDoc;

// What objects handed out from a document know of it: whether it still
// exists and is open. The document owns it; they hold it weakly.
struct DocLink {
    ModelDoc* doc = nullptr;
    bool closed = false;
};

} // namespace cadhost
