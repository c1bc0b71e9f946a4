#pragma once

// A service the program reaches through one installed object: the real backend, a fake in
// tests, or the standard one the service names when nothing is installed. An installed object
// that is destroyed uninstalls itself, so a test's fake never outlives its test.
//
//   class Trash : public Installable<Trash> { ... static Trash& standard(); };
//   Trash::current().moveToTrash(item);
template <class Service>
class Installable {
public:
    static Service& current()
    {
        if (s_installed)
            return *s_installed;
        return Service::standard();
    }
    // Not owned; nullptr gives the standard one back.
    static void install(Service* service) { s_installed = service; }
    static bool isInstalled() { return s_installed != nullptr; }

protected:
    Installable() = default;
    ~Installable()
    {
        if (s_installed == static_cast<Service*>(this))
            s_installed = nullptr;
    }

private:
    static inline Service* s_installed = nullptr;
};
