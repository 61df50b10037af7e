// SPDX-License-Identifier: MIT
#include "ui/application_title.h"

QString ApplicationTitle(QStringView executablePath) {
    const qsizetype lastSeparator =
        std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    QStringView name = executablePath.sliced(lastSeparator + 1);
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return {};
    }
    // The first character stays as it is, even when it takes two UTF-16 units.
    const qsizetype firstLength = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.first(firstLength).toString() + name.sliced(firstLength).toString().toLower();
}
