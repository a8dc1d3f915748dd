// The application's title and version as the About window shows them.
#pragma once

#include <QString>

namespace vantrel {

// Title and version numbers of the application. The program builds one from
// the generated version header; tests hand the About window their own.
struct AppInfo {
  QString title;
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The information of this build: title and numbers of the CMake project.
AppInfo buildAppInfo();

// "Version " and the three numbers in plain decimal, separated by dots:
// "Version 2.5.5".
QString versionText(const AppInfo& info);

// The About window's caption: "About " followed by the title.
QString aboutCaption(const AppInfo& info);

}  // namespace vantrel
