#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

namespace PdfSheetPages {

// Pages [first, last) of a document as the sheets' PDF writer writes it, each
// as a document of its own with the document's information and metadata; an
// empty entry for a page the document does not have. Each page's objects are
// copied byte for byte and only renumbered, which costs a small part of
// reading the document into an object model and writing every page anew.
// Nothing when the document is not of the plain shape that writer gives (one
// cross-reference table, no updates or encryption, every page a direct child
// of a page tree root that hands nothing down to them, no page reaching
// another): the caller then splits it the general way.
std::optional<std::vector<QByteArray>> split(const QByteArray& document, std::size_t first,
                                             std::size_t last);

} // namespace PdfSheetPages
