#pragma once

#include <QString>

// Text scrambling. None of it is encryption: EncryptString is keyless and EnCypher's
// password only shifts characters, so either is undone by anyone who looks. Use them to
// keep text from being read at a glance, never to protect it.
class clsEncrypt {
public:
    // Undoes EnCypher with the same password.
    QString DeCypher(const QString& cStrToDecrypt, const QString& cPassword) const;
    // The keyless scrambling transform of modEncrypt; applying it twice gives the text back.
    QString EncryptString(const QString& cText) const;
    // Shifts each character's code by the code of the password character in the same place,
    // the password repeated as often as needed; an empty password leaves the text as it is.
    QString EnCypher(const QString& cStrToEncrypt, const QString& cPassword) const;
};
