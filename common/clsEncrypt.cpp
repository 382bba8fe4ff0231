/*
 * Reversible character shifting keyed by a password, and a pass-through to the keyless transform
 * of modEncrypt.
 */
#include "common/clsEncrypt.h"

#include "common/modEncrypt.h"

namespace {

// Codes wrap around within 16 bits, so every shift can be taken back exactly.
QString shiftByPassword(const QString& text, const QString& password, int direction)
{
    if (password.isEmpty())
        return text;
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const int shift = direction * password.at(i % password.size()).unicode();
        // The sum is cut to 16 bits: 'A' (65) shifted by 'b' (98) gives 163, and subtracting 98
        // restores 65. A sum above 65535 wraps and unwraps the same way.
        result[i] = QChar(static_cast<char16_t>(result.at(i).unicode() + shift));
    }
    return result;
}

} // namespace

QString clsEncrypt::DeCypher(const QString& cStrToDecrypt, const QString& cPassword) const
{
    return shiftByPassword(cStrToDecrypt, cPassword, -1);
}

QString clsEncrypt::EncryptString(const QString& cText) const { return modEncrypt::EncryptString(cText); }

QString clsEncrypt::EnCypher(const QString& cStrToEncrypt, const QString& cPassword) const
{
    return shiftByPassword(cStrToEncrypt, cPassword, 1);
}
