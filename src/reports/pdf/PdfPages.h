#pragma once

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace PdfPages {

// Pages [first, last) of a PDF document (counted from 0), each as a document
// of its own with the document's information and metadata; an empty entry
// for a page that could not be written or that the document does not have.
// The pages' streams are copied as they are, never recompressed. Each call
// reads the document for itself, so calls may run on several threads at once.
std::vector<QByteArray> split(const QByteArray& document, std::size_t first, std::size_t last);

} // namespace PdfPages
