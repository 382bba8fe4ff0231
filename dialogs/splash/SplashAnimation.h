#pragma once

#include <QString>

namespace SplashAnimation {

// What the title labels show once `letters` letters have arrived: from the left the title
// slides in, so its end shows first; otherwise it is typed from its start. cAnimateFrom is
// already lower-cased.
QString titleFrame(const QString& cTitle, const QString& cAnimateFrom, int letters);

} // namespace SplashAnimation
