#include "shell/ShellServices.h"

// A single function-local instance, made on the first call and shared by every caller.
ShellServices& shellServices()
{
    static ShellServices services;
    return services;
}
