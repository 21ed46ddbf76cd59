/*
 * Puts the original JPEG bytes back in place of pictures that a painter wrote as deflated raw
 * pixels. embedJpegs loads the document with qpdf and walks every image on every page. pixelsOnly
 * admits only unmasked 8-bit grey or RGB images with no decode parameters, and matching picks a
 * JPEG of the same width and height. That image's stream then takes the JPEG bytes under
 * DCTDecode. The input comes back unchanged when there are no pictures, nothing matches, or qpdf
 * throws.
 */
#include "reports/pdf/PdfPictures.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace {

// A missing key reads as a null object, which is not a name, so absent keys give false.
bool isName(QPDFObjectHandle object, const char* name) {
    return object.isName() && object.getName() == name;
}

// A picture as the painter writes it: 8-bit grey or colour pixels, deflated,
// without a mask.
bool pixelsOnly(QPDFObjectHandle dictionary) {
    // Any of these tests failing leaves the image alone, so only a plain deflated pixel stream is
    // ever replaced.
    return isName(dictionary.getKey("/Filter"), "/FlateDecode") &&
           dictionary.getKey("/BitsPerComponent").isInteger() &&
           dictionary.getKey("/BitsPerComponent").getIntValue() == 8 &&
           (isName(dictionary.getKey("/ColorSpace"), "/DeviceRGB") ||
            isName(dictionary.getKey("/ColorSpace"), "/DeviceGray")) &&
           !dictionary.hasKey("/SMask") && !dictionary.hasKey("/Mask") &&
           !dictionary.hasKey("/DecodeParms");
}

const JpegPicture* matching(QPDFObjectHandle dictionary, const std::vector<JpegPicture>& pictures) {
    QPDFObjectHandle width = dictionary.getKey("/Width");
    QPDFObjectHandle height = dictionary.getKey("/Height");
    // A missing or non-integer size never matches any picture.
    if (!width.isInteger() || !height.isInteger())
        return nullptr;
    // The first picture of that size wins, so every image of that size gets the same JPEG bytes
    // even when several JPEGs share the size.
    for (const JpegPicture& picture : pictures)
        if (picture.width == width.getIntValue() && picture.height == height.getIntValue())
            return &picture;
    return nullptr;
}

} // namespace

QByteArray PdfPictures::embedJpegs(const QByteArray& document,
                                   const std::vector<JpegPicture>& pictures) {
    // With nothing to embed, the document is not even parsed.
    if (pictures.empty())
        return document;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("sheet", document.constData(), static_cast<size_t>(document.size()));
        bool replaced = false;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            for (auto& [name, image] : page.getImages()) {
                QPDFObjectHandle dictionary = image.getDict();
                const JpegPicture* picture =
                    pixelsOnly(dictionary) ? matching(dictionary, pictures) : nullptr;
                if (!picture)
                    continue;
                // The JPEG bytes become the stream unchanged, marked DCTDecode with null decode
                // parameters.
                image.replaceStreamData(
                    std::string(picture->bytes.constData(), size_t(picture->bytes.size())),
                    QPDFObjectHandle::newName("/DCTDecode"), QPDFObjectHandle::newNull());
                // A one-component JPEG is marked grey; any other component count is marked RGB.
                dictionary.replaceKey("/ColorSpace",
                                      QPDFObjectHandle::newName(
                                          picture->components == 1 ? "/DeviceGray" : "/DeviceRGB"));
                replaced = true;
            }
        }
        // Skipping the write keeps an untouched document's exact original bytes.
        if (!replaced)
            return document;
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // Neither decoding nor recompressing leaves every stream as stored, the new JPEG data
        // included.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        // The objects but the streams go compressed together: the file comes
        // out no larger for its new writer.
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          static_cast<qsizetype>(buffer->getSize()));
    } catch (const std::exception&) {
        // Any qpdf failure, in reading or in writing, falls back to the input bytes.
        return document;
    }
}
