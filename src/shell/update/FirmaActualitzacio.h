#pragma once

#include <QByteArray>
#include <QString>

// An update archive travels signed: the archive's bytes followed by the 64
// bytes of an Ed25519 signature over them. The public half of the signing key
// is a setting of the installation (DER SubjectPublicKeyInfo).
namespace FirmaActualitzacio {

inline constexpr qsizetype MidaSignatura = 64;

// The archive without its signature when the signature verifies with the
// key; otherwise false and the reason in *motiu.
bool verificar(const QByteArray& signat, const QByteArray& clauPublicaDer, QByteArray* arxiu,
               QString* motiu);

} // namespace FirmaActualitzacio
