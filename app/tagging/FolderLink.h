#pragma once

#include <QString>

#include <cstdint>

// Moves a selected folder that is a link as the link it is, its text as it was written, as mv
// and file managers move one: what it leads to stays where it lies, whole. The catalogue follows
// the link, and a link that no longer leads to its folder from its new place (a relative one)
// is told, with where it leads now. Returns the folder for the browser to show: the link where
// it now is, the folder that holds it where it leads to no folder, or the link where it was
// when it did not move.
QString MoveFolderLink(std::int32_t nOwner, const QString& cLink, const QString& cInto, const QString& cMoved);
