#pragma once

#include <QString>

// The project's one version number, as CMake's project() gives it ("1.0").
QString toolVersion();

// Where the project lives, and where its users report a fault: the home page and bug tracker
// of the package's metainfo.
QString toolHomePage();
QString toolFaultReports();
