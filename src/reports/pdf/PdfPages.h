#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace PdfPages {

// The first `pages` pages of a PDF document, each as a document of its own
// with the document's information and metadata; an empty entry for a page
// that could not be written. The pages' streams are copied as they are,
// never recompressed.
std::vector<QByteArray> split(const QByteArray& document, std::size_t pages);

} // namespace PdfPages
