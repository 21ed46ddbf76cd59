#pragma once

// Registers the data form of every certificate type that has one in the
// window table (WindowRegistry::Kind::DataForm).
void registerCertificateForms();
