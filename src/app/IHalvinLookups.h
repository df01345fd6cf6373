#pragma once
#include <QString>

// What the utility object asks of the designation database. The database
// object implements it; the application layer knows nothing more of it.
class IHalvinLookups {
public:
    virtual ~IHalvinLookups() = default;

    // The standard or technical-conditions document named inside an item
    // name. Rewrites its arguments: the name loses the document text and
    // the blank-part tail, which goes to sZagot.
    virtual QString DocumFromNaim(QString& sNaim, QString& sSubtitle, QString& sZagot) = 0;
};
