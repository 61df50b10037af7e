// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

// The application's title from the path of its executable: the file name
// after the last "/" or "\", cut at its first ".", every character after the
// first in lower case.
//   "C:\Tools\LENS.EXE" -> "Lens", "/opt/Lens.Tool.exe" -> "Lens", "lens.exe" -> "lens"
QString ApplicationTitle(QStringView executablePath);
