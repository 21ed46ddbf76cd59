/*
 * Cuts single pages out of a PDF that has one classic cross-reference table, with no earlier
 * table, encryption or cross-reference stream, only generation-0 objects, and a one-level page
 * tree that hands nothing down. Document::read finds the table through the last startxref and
 * records each object's byte range. It then finds the catalog, page tree, metadata and pages.
 * page() gathers every object one page reaches, plus the info and metadata, numbers them after a
 * new catalog and tree, and copies their bytes with only the references rewritten. Object texts
 * are tokenised once and cached, and any document outside this shape gives split no result.
 */
#include "reports/PdfSheetPages.h"

#include <QByteArrayList>
#include <QCryptographicHash>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

namespace PdfSheetPages {
namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// strchr also matches its string's terminating NUL, hence the separate check.
bool isDelimiter(char c) {
    return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr;
}

// "N 0 R" in an object's text (before its stream, if any), with the name
// that stands before it (the key of a dictionary entry, or empty).
struct Reference {
    // Offset of the object number's first digit; with length, the span ends just past the R, which
    // page() replaces.
    qsizetype at = 0;
    qsizetype length = 0;
    int number = 0;
    // The name written just before the number, as /Parent in /Parent 2 0 R; it is empty after [ or
    // any other token, so /Kids entries have none.
    QByteArray key;
};

// What an object's text says outside its stream: its references and names.
struct Parsed {
    std::vector<Reference> references;
    std::vector<QByteArray> names;
};

// One object of the document: where its text runs, after "N 0 obj" and up
// to its "endobj".
struct Extent {
    // Runs from just after obj to the start of the closing endobj, so both keywords are excluded.
    qsizetype begin = -1;
    qsizetype end = -1;
};

class Document {
public:
    explicit Document(const QByteArray& bytes) : m_bytes(bytes) {}

    bool read();
    std::optional<QByteArray> page(std::size_t index);
    std::size_t pageCount() const { return m_pages.size(); }

private:
    bool readTable(qsizetype at);
    bool readExtents(qsizetype tableAt);
    const Parsed* parsed(int number);
    bool parseText(qsizetype from, qsizetype to, Parsed* out) const;
    bool collect(int from, bool skipParent, std::vector<int>* found);
    bool readInteger(qsizetype* at, long long* value) const;

    const QByteArray& m_bytes;
    std::map<int, qsizetype> m_offsets;
    std::map<int, Extent> m_extents;
    // Filled lazily by parsed(), so each object's text is tokenised at most once for all pages.
    std::map<int, Parsed> m_parsed;
    // 0 means not found, since parseText refuses a reference to object 0.
    int m_root = 0;
    int m_info = 0;
    int m_tree = 0;
    int m_metadata = 0;
    std::vector<int> m_pages;
};

bool Document::readInteger(qsizetype* at, long long* value) const {
    qsizetype i = *at;
    while (i < m_bytes.size() && isWhite(m_bytes[i]))
        ++i;
    const qsizetype start = i;
    long long v = 0;
    // At most 12 digits are taken, so the value cannot overflow, and a longer run leaves the rest
    // for the next read.
    while (i < m_bytes.size() && m_bytes[i] >= '0' && m_bytes[i] <= '9' && i - start < 12)
        v = v * 10 + (m_bytes[i++] - '0');
    if (i == start)
        return false;
    *at = i;
    *value = v;
    return true;
}

// The text from `from` to `to` as tokens, up to the keyword "stream": every
// reference with the name before it, and every name.
bool Document::parseText(qsizetype from, qsizetype to, Parsed* out) const {
    const char* d = m_bytes.constData();
    qsizetype i = from;
    // The last two tokens, when they were whole numbers: where they began.
    qsizetype numberAt[2] = {-1, -1};
    long long numberValue[2] = {0, 0};
    QByteArray nameBefore; // the name before the numbers, if they follow one
    QByteArray lastName;
    bool lastWasName = false;
    // Any token between them breaks a reference, so 3 0 R needs its three tokens adjacent.
    auto forget = [&] { numberAt[0] = numberAt[1] = -1; };
    while (i < to) {
        const char c = d[i];
        if (isWhite(c)) {
            ++i;
            continue;
        }
        if (c == '%') {
            while (i < to && d[i] != '\n' && d[i] != '\r')
                ++i;
            continue;
        }
        if (c == '(') {
            // depth counts nested parentheses and a backslash skips the byte after it; a string
            // still open at `to` fails the parse.
            int depth = 0;
            for (; i < to; ++i) {
                if (d[i] == '\\') {
                    ++i;
                } else if (d[i] == '(') {
                    ++depth;
                } else if (d[i] == ')' && --depth == 0) {
                    ++i;
                    break;
                }
            }
            if (depth != 0)
                return false;
            forget();
            lastWasName = false;
            continue;
        }
        if (c == '<' && i + 1 < to && d[i + 1] != '<') {
            const qsizetype close = m_bytes.indexOf('>', i);
            if (close < 0 || close >= to)
                return false;
            i = close + 1;
            forget();
            lastWasName = false;
            continue;
        }
        if (c == '<' || c == '>') {
            i += (i + 1 < to && d[i + 1] == c) ? 2 : 1;
            forget();
            lastWasName = false;
            continue;
        }
        if (c == '[' || c == ']' || c == '{' || c == '}' || c == ')') {
            ++i;
            forget();
            lastWasName = false;
            continue;
        }
        const qsizetype start = i;
        ++i;
        while (i < to && !isWhite(d[i]) && !isDelimiter(d[i]))
            ++i;
        const QByteArray token = QByteArray::fromRawData(d + start, i - start);
        // The name keeps its slash, and a slash right after it ends the name, because / is a
        // delimiter.
        if (c == '/') {
            lastName = QByteArray(token);
            out->names.push_back(lastName);
            lastWasName = true;
            forget();
            continue;
        }
        // Stream data is never scanned, as it may hold any bytes; a key such as /Length 5 0 R
        // stands before it.
        if (token == "stream")
            return true;
        // Worked: in /Parent 2 0 R, 2 sets numberAt[0] with nameBefore /Parent, 0 sets
        // numberAt[1], and R yields a reference to object 2.
        if (token == "R" && numberAt[0] >= 0 && numberAt[1] >= 0) {
            if (numberValue[1] != 0 || numberValue[0] <= 0 || numberValue[0] > 8000000)
                return false; // only generation 0, as that writer gives
            out->references.push_back(
                {numberAt[0], i - numberAt[0], static_cast<int>(numberValue[0]), nameBefore});
            forget();
            lastWasName = false;
            continue;
        }
        const bool whole =
            std::all_of(token.begin(), token.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        // A number after a complete pair starts a new pair, and it keeps a name as its key only
        // when the name came right before it.
        if (whole && token.size() <= 9) {
            if (numberAt[0] >= 0 && numberAt[1] < 0) {
                numberAt[1] = start;
                numberValue[1] = token.toLongLong();
            } else {
                nameBefore = lastWasName ? lastName : QByteArray();
                numberAt[0] = start;
                numberValue[0] = token.toLongLong();
                numberAt[1] = -1;
            }
        } else {
            forget();
        }
        lastWasName = false;
    }
    return true;
}

const Parsed* Document::parsed(int number) {
    // std::map nodes do not move, so returned pointers stay valid as more objects are parsed; a
    // failed parse is not cached and gives null.
    const auto known = m_parsed.find(number);
    if (known != m_parsed.end())
        return &known->second;
    const auto extent = m_extents.find(number);
    if (extent == m_extents.end())
        return nullptr;
    Parsed out;
    if (!parseText(extent->second.begin, extent->second.end, &out))
        return nullptr;
    return &m_parsed.emplace(number, std::move(out)).first->second;
}

bool Document::readTable(qsizetype at) {
    if (!m_bytes.mid(at, 4).startsWith("xref"))
        return false;
    at += 4;
    for (;;) {
        while (at < m_bytes.size() && isWhite(m_bytes[at]))
            ++at;
        // Subsections run up to trailer: each is a first number and a count, then that many
        // entries of offset, generation and n or f.
        if (m_bytes.mid(at, 7) == "trailer")
            break;
        long long firstNumber = 0;
        long long count = 0;
        if (!readInteger(&at, &firstNumber) || !readInteger(&at, &count) || count < 0 ||
            count > 8000000)
            return false;
        for (long long k = 0; k < count; ++k) {
            long long offset = 0;
            long long generation = 0;
            if (!readInteger(&at, &offset) || !readInteger(&at, &generation))
                return false;
            while (at < m_bytes.size() && isWhite(m_bytes[at]))
                ++at;
            if (at >= m_bytes.size())
                return false;
            const char kind = m_bytes[at++];
            if (kind == 'n') {
                // Free entries get no offset, so their numbers have no extent and parsed() gives
                // null for them.
                if (generation != 0 || offset <= 0 || offset >= m_bytes.size())
                    return false;
                m_offsets[static_cast<int>(firstNumber + k)] = offset;
            } else if (kind != 'f') {
                return false;
            }
        }
    }
    const qsizetype trailerAt = at + 7;
    const qsizetype end = m_bytes.indexOf("startxref", trailerAt);
    if (end < 0)
        return false;
    Parsed trailer;
    if (!parseText(trailerAt, end, &trailer))
        return false;
    for (const QByteArray& name : trailer.names) {
        // These keys point to a second table, encryption or a cross-reference stream, and this
        // reader follows none of them.
        if (name == "/Prev" || name == "/Encrypt" || name == "/XRefStm")
            return false;
    }
    for (const Reference& reference : trailer.references) {
        if (reference.key == "/Root")
            m_root = reference.number;
        else if (reference.key == "/Info")
            m_info = reference.number;
    }
    return m_root > 0;
}

bool Document::readExtents(qsizetype tableAt) {
    std::vector<std::pair<qsizetype, int>> byPlace;
    for (const auto& [number, offset] : m_offsets)
        byPlace.push_back({offset, number});
    std::sort(byPlace.begin(), byPlace.end());
    for (size_t k = 0; k < byPlace.size(); ++k) {
        const auto [offset, number] = byPlace[k];
        // Sorted by offset, an object ends before the next one's offset, and the last one ends
        // before the table.
        const qsizetype next = k + 1 < byPlace.size() ? byPlace[k + 1].first : tableAt;
        qsizetype at = offset;
        long long n = 0;
        long long generation = 0;
        if (!readInteger(&at, &n) || n != number || !readInteger(&at, &generation) ||
            generation != 0)
            return false;
        while (at < next && isWhite(m_bytes[at]))
            ++at;
        if (m_bytes.mid(at, 3) != "obj")
            return false;
        // Searching back from the next object picks the endobj closest to it, so an endobj inside
        // earlier stream data does not cut the object short.
        const qsizetype end = m_bytes.lastIndexOf("endobj", next);
        if (end < at + 3)
            return false;
        m_extents[number] = {at + 3, end};
    }
    return true;
}

bool Document::read() {
    const qsizetype mark = m_bytes.lastIndexOf("startxref");
    if (!m_bytes.startsWith("%PDF-") || mark < 0)
        return false;
    qsizetype at = mark + 9;
    long long tableAt = 0;
    // The table's offset must lie inside the file, before the startxref that names it.
    if (!readInteger(&at, &tableAt) || tableAt <= 0 || tableAt >= mark ||
        !readTable(static_cast<qsizetype>(tableAt)) ||
        !readExtents(static_cast<qsizetype>(tableAt)))
        return false;
    const Parsed* root = parsed(m_root);
    if (!root)
        return false;
    for (const Reference& reference : root->references) {
        if (reference.key == "/Pages")
            m_tree = reference.number;
        else if (reference.key == "/Metadata")
            m_metadata = reference.number;
    }
    // With no /Pages in the catalog, m_tree stays 0, which has no extent, so reading fails.
    const Parsed* tree = parsed(m_tree);
    if (!tree)
        return false;
    // The tree hands nothing down to its pages: the pages are whole alone.
    // Its list of procedure sets is a leftover that readers ignore.
    static const QByteArrayList known{"/Type", "/Pages", "/Kids",   "/Count",  "/ProcSet",
                                      "/PDF",  "/Text",  "/ImageB", "/ImageC", "/ImageI"};
    for (const QByteArray& name : tree->names) {
        if (!known.contains(name))
            return false;
    }
    // Every reference in the tree must be an object naming /Page; a nested /Pages node does not,
    // so only a one-level tree is read.
    for (const Reference& kid : tree->references) {
        const Parsed* page = parsed(kid.number);
        if (!page || std::find(page->names.begin(), page->names.end(), QByteArray("/Page")) ==
                         page->names.end())
            return false;
        m_pages.push_back(kid.number);
    }
    return true;
}

// The objects `from` reaches, itself first, each once; false when it reaches
// the document's root, its page tree or another page.
bool Document::collect(int from, bool skipParent, std::vector<int>* found) {
    // Breadth first: found starts with from, then what it names, and seen keeps each object once
    // within this call.
    std::deque<int> waiting{from};
    std::vector<int> seen{from};
    while (!waiting.empty()) {
        const int number = waiting.front();
        waiting.pop_front();
        const Parsed* object = parsed(number);
        if (!object)
            return false;
        found->push_back(number);
        for (const Reference& reference : object->references) {
            if (skipParent && number == from && reference.key == "/Parent")
                continue;
            const int to = reference.number;
            // Reaching the root, the tree or another page would pull in more than the page, so the
            // page cannot stand alone.
            if (to == m_root || to == m_tree ||
                (to != from && std::find(m_pages.begin(), m_pages.end(), to) != m_pages.end()))
                return false;
            if (std::find(seen.begin(), seen.end(), to) == seen.end()) {
                seen.push_back(to);
                waiting.push_back(to);
            }
        }
    }
    return true;
}

std::optional<QByteArray> Document::page(std::size_t index) {
    const int pageNumber = m_pages[index];
    std::vector<int> objects;
    if (!collect(pageNumber, true, &objects))
        return std::nullopt;
    // Info and metadata are copied into every page's file, and whatever they share with the page
    // is removed by the sort and unique below.
    if (m_info > 0 && !collect(m_info, false, &objects))
        return std::nullopt;
    if (m_metadata > 0 && !collect(m_metadata, false, &objects))
        return std::nullopt;
    // Numbers in the page's document: 1 the root, 2 its page tree, then the
    // page's objects in their order in the document.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    std::map<int, int> renumbered;
    // Worked: objects 7, 8, 12 and 20 become 3, 4, 5 and 6, and size is 7, counting the free entry
    // 0 and objects 1 and 2.
    for (size_t k = 0; k < objects.size(); ++k)
        renumbered[objects[k]] = static_cast<int>(k) + 3;
    const int size = static_cast<int>(objects.size()) + 3;

    QByteArray out;
    // Capacity estimate: each object's text plus 24 for its new header and endobj, 20 bytes per
    // table entry, and 256 for the rest.
    qsizetype total = 256 + 20 * size;
    for (const int number : objects)
        total += m_extents[number].end - m_extents[number].begin + 24;
    out.reserve(total);
    out += m_bytes.left(m_bytes.indexOf('\n') + 1);
    out += "%\xE2\xE3\xCF\xD3\n";
    std::vector<qsizetype> offsets(static_cast<size_t>(size), 0);
    offsets[1] = out.size();
    out += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R";
    if (m_metadata > 0)
        out += " /Metadata " + QByteArray::number(renumbered[m_metadata]) + " 0 R";
    out += " >>\nendobj\n";
    offsets[2] = out.size();
    out += "2 0 obj\n<< /Type /Pages /Kids [ " + QByteArray::number(renumbered[pageNumber]) +
           " 0 R ] /Count 1 >>\nendobj\n";
    for (const int number : objects) {
        const Extent extent = m_extents[number];
        const Parsed* object = parsed(number);
        offsets[static_cast<size_t>(renumbered[number])] = out.size();
        out += QByteArray::number(renumbered[number]) + " 0 obj";
        qsizetype copied = extent.begin;
        // References are in text order, so the bytes between them are copied as they are and each
        // N 0 R becomes its new number.
        for (const Reference& reference : object->references) {
            out.append(m_bytes.constData() + copied, reference.at - copied);
            // The page's /Parent goes to the new tree, object 2; every other target was collected,
            // so renumbered holds it.
            const int to = number == pageNumber && reference.key == "/Parent"
                               ? 2
                               : renumbered[reference.number];
            out += QByteArray::number(to) + " 0 R";
            copied = reference.at + reference.length;
        }
        out.append(m_bytes.constData() + copied, extent.end - copied);
        out += "endobj\n";
    }
    // The identifier is the MD5 of all bytes before the table, used for both of its entries.
    const QByteArray id = QCryptographicHash::hash(out, QCryptographicHash::Md5).toHex();
    const qsizetype tableAt = out.size();
    out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f\r\n";
    // Each entry is 20 bytes: a 10-digit offset, generation 00000, n, and CR LF.
    for (int n = 1; n < size; ++n)
        out += QByteArray::number(offsets[static_cast<size_t>(n)]).rightJustified(10, '0') +
               " 00000 n\r\n";
    out += "trailer\n<< /Size " + QByteArray::number(size) + " /Root 1 0 R";
    if (m_info > 0)
        out += " /Info " + QByteArray::number(renumbered[m_info]) + " 0 R";
    out += " /ID [<" + id + "><" + id + ">] >>\nstartxref\n" + QByteArray::number(tableAt) +
           "\n%%EOF\n";
    return out;
}

} // namespace

std::optional<std::vector<QByteArray>> split(const QByteArray& document, std::size_t first,
                                             std::size_t last) {
    Document source(document);
    if (!source.read())
        return std::nullopt;
    // Slots for pages past the document's last page stay empty, and a page that cannot stand alone
    // voids the whole result.
    std::vector<QByteArray> out(last > first ? last - first : 0);
    for (std::size_t i = first; i < last && i < source.pageCount(); ++i) {
        std::optional<QByteArray> page = source.page(i);
        if (!page)
            return std::nullopt;
        out[i - first] = std::move(*page);
    }
    return out;
}

} // namespace PdfSheetPages
