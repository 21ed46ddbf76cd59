#pragma once

// Registers the data form of every certificate type that has one in the
// window table (WindowRegistry::Kind::DataForm), and the list window of a
// type with a list of its own (Kind::ProjectList).
void registerCertificateForms();
