#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace PdfPages {

// The first `pages` pages of a PDF document, each as a document of its own
// with the document's information and metadata; an empty entry for a page
// that could not be written. The pages' streams are copied as they are,
// never recompressed. The pages are shared out among at most `threads`
// threads (and no more than the machine has cores), the calling one
// among them.
std::vector<QByteArray> split(const QByteArray& document, std::size_t pages,
                              std::size_t threads = 1);

} // namespace PdfPages
