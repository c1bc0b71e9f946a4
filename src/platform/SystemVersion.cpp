#include "platform/SystemVersion.h"

namespace SystemVersion {

namespace {

std::function<int(int&)>& fake()
{
    static std::function<int(int&)> backend;
    return backend;
}

}

int query(int& response)
{
    if (fake())
        return fake()(response);
    response = kLinuxSystemVersion;
    return 0;
}

void setBackendForTesting(std::function<int(int&)> backend)
{
    fake() = std::move(backend);
}

}
