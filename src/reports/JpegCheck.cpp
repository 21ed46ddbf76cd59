#include "reports/JpegCheck.h"

#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace {

// The decoder's error handling: an error leaves by a jump, not by ending the
// process; a warning that touches the pixels is counted instead of printed.
struct CountingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf leave;
    int damage = 0;
};

CountingErrors& errorsOf(j_common_ptr info) {
    return *reinterpret_cast<CountingErrors*>(info->err);
}

[[noreturn]] void leave(j_common_ptr info) {
    std::longjmp(errorsOf(info).leave, 1);
}

// Warnings about the file's wrappings, after which every pixel is still the
// one stored: an unknown revision or colour-transform code, a broken colour
// profile, stray bytes between two segments.
bool leavesThePixels(int code) {
    return code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC ||
           code == JWRN_EXTRANEOUS_DATA;
}

void countWarning(j_common_ptr info, int level) {
    if (level < 0 && !leavesThePixels(info->err->msg_code))
        ++errorsOf(info).damage;
}

void silent(j_common_ptr) {}

// Decodes the whole file, every block brought down to one pixel: all its
// coded data is read, at a fraction of the cost of the full picture. False
// on an error; the warnings are in `errors`.
bool decodeSmall(jpeg_decompress_struct& info, const QByteArray& jpeg) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    // From the decoder's own pool, which goes with it even after a jump.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, row, 1);
    // Reads on to the end marker: a file that stops short of it is cut.
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

bool JpegCheck::whole(const QByteArray& jpeg) {
    jpeg_decompress_struct info{};
    CountingErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.emit_message = countWarning;
    errors.manager.output_message = silent;
    if (setjmp(errors.leave)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool decoded = decodeSmall(info, jpeg);
    jpeg_destroy_decompress(&info);
    return decoded && errors.damage == 0;
}
