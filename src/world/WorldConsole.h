#pragma once
// A console line of the world: "%s %s |   %s" with the running role's marker
// ("S      " on the server, "     C " on a client, "???    " without a
// role), the operation's name and the message.

#include <string>

void printWorldLine(const std::u16string& operation, const std::u16string& message);
