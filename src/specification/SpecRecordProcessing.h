#pragma once
#include <QString>

#include <functional>

// The normalisation of the loaded records before the specification is
// filled: type prefixes, sections, exclusion of what has no section, and
// the blank remarks of virtual components.
namespace Spec {

// The exclusion mark that leads the line of a record left out of the
// specification.
inline constexpr QChar kExcludeMark = u'—';

// bInclude: every leading mark goes, with the blanks after each; else one
// mark is put in front of a line that does not begin with one.
QString IncludeExclude(const QString& sNaim, bool bInclude);

// The type prefix of a record line. With recognition on (sections come
// from designations) a leading "СБ " and then "ДЕ " is dropped, also when
// it stands behind one exclusion mark, which stays. Off, a section "2" line
// gets "СБ " and a section "3" line "ДЕ " unless it has it; the prefix goes
// behind the line's exclusion marks.
QString LineTypePrefix(const QString& sLine, const QString& sSect, bool bObozRecognition);

// Records 1.. of arrOccu: the type prefix (LineTypePrefix), the section
// sectOf gives for the line, and a record of section "9" excluded, the
// blank of a part made from one with it.
void RecordProcessing(const std::function<QString(const QString&)>& sectOf, bool bObozRecognition);

// Virtual components: the remark "(Заготовка для ...)" of the line made
// again from the parts of its execution made from it (ZagotDlyaText);
// dropped when there are none any more, added when there are.
void VirtualZagotRemarks();

} // namespace Spec
