/*
 * Checks the Ed25519 signature appended to an update archive and returns the archive without it:
 * the DER key is parsed and refused unless it is Ed25519, the last MidaSignatura bytes are split
 * off as the signature, and a one-shot OpenSSL verify runs over the rest.
 */
#include "shell/update/FirmaActualitzacio.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

PKey clauEd25519(const QByteArray& der) {
    const auto* data = reinterpret_cast<const unsigned char*>(der.constData());
    PKey key(d2i_PUBKEY(nullptr, &data, der.size()), &EVP_PKEY_free);
    // A key that parses but is of another algorithm is refused too, so verification never runs
    // with an RSA or EC key.
    if (key && EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        key.reset();
    return key;
}

} // namespace

namespace FirmaActualitzacio {

bool verificar(const QByteArray& signat, const QByteArray& clauPublicaDer, QByteArray* arxiu,
               QString* motiu) {
    const PKey key = clauEd25519(clauPublicaDer);
    if (!key) {
        *motiu = QStringLiteral("La clau pública de les actualitzacions no és vàlida.");
        return false;
    }
    // An equal size also fails: a 64-byte input would leave an empty archive.
    if (signat.size() <= MidaSignatura) {
        *motiu = QStringLiteral("L'actualització no està signada.");
        return false;
    }
    const QByteArray contingut = signat.left(signat.size() - MidaSignatura);
    const QByteArray signatura = signat.right(MidaSignatura);
    const MdCtx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 takes no separate digest, so the init gets none; both calls must return exactly 1.
    const bool valid =
        ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signatura.constData()),
                         static_cast<size_t>(signatura.size()),
                         reinterpret_cast<const unsigned char*>(contingut.constData()),
                         static_cast<size_t>(contingut.size())) == 1;
    if (!valid) {
        *motiu = QStringLiteral("La signatura de l'actualització no és vàlida.");
        return false;
    }
    *arxiu = contingut;
    return true;
}

} // namespace FirmaActualitzacio
