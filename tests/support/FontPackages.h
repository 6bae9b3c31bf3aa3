#pragma once
// The system font's exact pixel metrics come from the font files and the
// rasteriser Debian installs: "Arial" resolves through fontconfig to
// Liberation Sans, drawn by FreeType. Tests that pin those pixels hold for
// the package versions below; on other versions they skip with the reason
// instead of failing on a hinting change.

#include <cstdio>
#include <optional>
#include <string>

// Why the installed font packages are not those the expected pixels were
// measured with, or nothing when they are.
inline std::optional<std::string> fontPackagesDiffer()
{
    const std::string expected = "fontconfig-config 2.14.1-4\n"
                                 "fonts-liberation2 2.1.5-1\n"
                                 "libfreetype6 2.12.1+dfsg-5+deb12u4\n";
    FILE* query = ::popen("dpkg-query -W -f='${Package} ${Version}\\n' fontconfig-config fonts-liberation2 "
                          "libfreetype6 2>/dev/null",
                          "r");
    if (!query)
        return "cannot ask dpkg-query for the font packages' versions";
    std::string installed;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, query))
        installed += buffer;
    ::pclose(query);
    if (installed != expected)
        return "the font tests' pixels were measured with\n" + expected + "but this machine has\n" + installed;
    return std::nullopt;
}
