/*
 * Converts the online settings between their stored hexadecimal form and raw bytes, and runs the
 * RC4-style cipher over them: HexAText reads stored text into bytes, XifrarText enciphers or
 * deciphers with a key, and TextAHex writes bytes back as upper-case hex.
 */
#include "shell/online/Xifrar.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace {

bool isHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

unsigned char CombinarByte(unsigned char a, unsigned char b) {
    // Equal bytes give that byte rather than zero: keystream 0x41 with text 0x41 gives 0x41, while
    // 0x41 with 0x42 gives 0x03.
    return a == b ? b : static_cast<unsigned char>(a ^ b);
}

QByteArray XifrarText(const QByteArray& text, const QByteArray& key) {
    std::array<unsigned char, 256> s{};
    std::iota(s.begin(), s.end(), 0);
    // An empty key skips the scheduling, so the keystream comes from the identity permutation.
    if (!key.isEmpty()) {
        unsigned j = 0;
        for (unsigned i = 0; i < 256; ++i) {
            const auto k = static_cast<unsigned char>(key.at(i % key.size()));
            j = (j + s[i] + k) % 256;
            std::swap(s[i], s[j]);
        }
    }
    QByteArray out;
    out.reserve(text.size());
    unsigned i = 0;
    unsigned j = 0;
    for (const char c : text) {
        i = (i + 1) % 256;
        j = (j + s[i]) % 256;
        std::swap(s[i], s[j]);
        const unsigned char keystream = s[(s[i] + s[j]) % 256];
        out.append(static_cast<char>(CombinarByte(keystream, static_cast<unsigned char>(c))));
    }
    return out;
}

QByteArray HexAText(const QString& hex, bool* ok) {
    if (ok)
        *ok = true;
    QByteArray out;
    out.reserve(hex.size() / 2 + 1);
    // An odd last digit makes a one-character pair that is read alone: "ABC" gives 0xAB, then
    // 0x0C.
    for (qsizetype pos = 0; pos < hex.size(); pos += 2) {
        // Digits only: a sign or blank that a number parser would take is refused.
        const QString pair = hex.mid(pos, 2);
        if (!std::all_of(pair.begin(), pair.end(), isHexDigit)) {
            if (ok)
                *ok = false;
            return {};
        }
        out.append(static_cast<char>(pair.toUInt(nullptr, 16)));
    }
    return out;
}

QString TextAHex(const QByteArray& text) {
    return QString::fromLatin1(text.toHex().toUpper());
}
