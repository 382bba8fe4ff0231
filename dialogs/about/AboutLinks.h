#pragma once

#include <QString>
#include <QUrl>

// The about box's mail and web links. Only mailto: and http(s) addresses are ever opened, and
// only through the desktop, so an address from the resource library cannot start a program.
namespace AboutLinks {

// "mailto:" and the address; an empty URL when the address is blank or not a valid mail link.
QUrl mailUrl(const QString& cAddress);
// The web address (a bare host such as "www.example.org" counts as http); an empty URL
// for any other kind of address.
QUrl webUrl(const QString& cAddress);
// Hands a link to the desktop; an empty URL does nothing.
void open(const QUrl& url);

} // namespace AboutLinks
