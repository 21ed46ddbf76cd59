#pragma once

#include <QByteArray>
#include <QString>

// The cipher of the online settings: RC4 over single-byte character codes with
// a combining step that never produces a zero byte from a non-zero one.
// Enciphering and deciphering are the same operation.
unsigned char CombinarByte(unsigned char a, unsigned char b);
QByteArray XifrarText(const QByteArray& text, const QByteArray& key);

// Reads hexadecimal text (two digits per character code, either case; an odd
// last digit is read alone). Sets *ok to false on a character that is not a
// hexadecimal digit.
QByteArray HexAText(const QString& hex, bool* ok = nullptr);

// The stored form of a value: each character code as two upper-case digits.
QString TextAHex(const QByteArray& text);
