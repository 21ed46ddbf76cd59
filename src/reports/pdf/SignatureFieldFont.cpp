#include "reports/pdf/SignatureFieldFont.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace {

// Poppler reuses a font of the form's resources whose name begins with
// "popplerfont" and whose base font is the one it wants (Helvetica first).
// Some releases look for the family followed by a space and the (empty)
// style, so both spellings are named.
struct Entry {
    const char* key;
    const char* baseFont;
};
constexpr Entry kEntries[] = {{"/popplerfontHelvetica", "/Helvetica"},
                              {"/popplerfontHelveticaSp", "/Helvetica "}};

QPDFObjectHandle dictionaryUnder(QPDFObjectHandle parent, const char* key) {
    QPDFObjectHandle child = parent.getKey(key);
    if (!child.isDictionary()) {
        child = QPDFObjectHandle::newDictionary();
        parent.replaceKey(key, child);
    }
    return child;
}

} // namespace

void SignatureFieldFont::addTo(QPDF& doc) {
    QPDFObjectHandle root = doc.getRoot();
    QPDFObjectHandle form = root.getKey("/AcroForm");
    if (!form.isDictionary()) {
        form = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        form.replaceKey("/Fields", QPDFObjectHandle::newArray());
        root.replaceKey("/AcroForm", form);
    }
    QPDFObjectHandle fonts = dictionaryUnder(dictionaryUnder(form, "/DR"), "/Font");
    for (const Entry& entry : kEntries) {
        if (fonts.hasKey(entry.key))
            continue;
        QPDFObjectHandle font = QPDFObjectHandle::newDictionary();
        font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
        font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
        font.replaceKey("/BaseFont", QPDFObjectHandle::newName(entry.baseFont));
        font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
        fonts.replaceKey(entry.key, doc.makeIndirectObject(font));
    }
}
