#pragma once

#include <atomic>

// The cancel flag of the work the calling thread runs for someone else, so readers deep inside a
// decode (the device a picture reader reads, an outside program waited for) stop when a newer
// request took its place, without every layer between passing a flag along.
namespace Cancellation {

// The thread's flag for the scope's length; scopes nest, the inner one counting.
class Scope {
public:
    explicit Scope(const std::atomic<bool>* flag);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const std::atomic<bool>* m_outer;
};

// Whether the work this thread runs was cancelled; false outside every scope.
bool requested();

}
