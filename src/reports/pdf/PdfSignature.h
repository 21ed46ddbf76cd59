#pragma once

#include "reports/pdf/SigningRequest.h"

#include <QString>

// The signature itself, with the tools that only some commands use (see
// app/ToolsModule.h): everything it needs comes in the request.
namespace PdfSignature {

// Writes `destination` (which may be `file` itself): a copy of `file` with
// the stamp on every page and a visible signature field on page 1, signed
// with the request's certificate and verified. The intermediate files live in
// a private work folder, and `destination` changes only when the whole
// signed document is ready. False (and `destination` untouched) otherwise,
// with the reason in *motiu when given.
bool signInto(const SigningRequest& request, const QString& file, const QString& destination,
              QString* motiu = nullptr);

} // namespace PdfSignature
