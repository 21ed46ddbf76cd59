#pragma once

// Installs the signing step that the report windows run after exporting a
// sheet that signs (PdfSigner::signInPlace with the signing values).
void registerSigningStep();
