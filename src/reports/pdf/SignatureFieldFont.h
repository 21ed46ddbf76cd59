#pragma once

class QPDF;

// The font that the signature field's appearance names. Poppler looks for a
// font it can use among the form's default resources before it embeds a
// system font whole (some 480 KB); the field shows no text of its own (the
// stamp under it carries the texts), so one of the standard fonts, named
// there and never embedded, serves it at no cost.
namespace SignatureFieldFont {

// Adds that font to the document's form resources, creating the form
// dictionary when the document has none. Throws as qpdf does on a broken file.
void addTo(QPDF& doc);

} // namespace SignatureFieldFont
