#pragma once

// A test's stand-in for the application as the given interfaces of the floors see it: installed
// as each of them while it lives, every command doing nothing and every question answering no
// unless the test overrides it.
template <class... Shells>
class InstalledShell : public Shells... {
public:
    InstalledShell() { (Shells::install(this), ...); }
    // Installed as each of them again, or (false) taken out of each.
    void installAll(bool on) { (Shells::install(on ? this : nullptr), ...); }
    InstalledShell(const InstalledShell&) = delete;
    InstalledShell& operator=(const InstalledShell&) = delete;
};
