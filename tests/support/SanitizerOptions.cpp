// Options the sanitizers read at start, so every test program runs the same way however it is
// started (ctest, a debugger, by hand). Unused in builds without sanitizers.

extern "C" {

// Freed memory is filled: Qt is built without the sanitizer, so its own reads of an object freed
// under it (a socket deleted in its own signal) are not checked, and would go on quietly with
// what the memory still held.
__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:max_free_fill_size=4096";
}

__attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// A data race fails the test that met it, rather than a line in a log nobody reads.
__attribute__((visibility("default"), used)) const char* __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1";
}

// Qt is not built for ThreadSanitizer: its own work behind its futex locks (the queue a thread
// posts events to) would be reported. Calls made from inside Qt are not checked; ours are.
__attribute__((visibility("default"), used)) const char* __tsan_default_suppressions()
{
    return "called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Gui.so.6\n";
}

// Allocations system libraries keep for the life of the process; Qt's PDF module drops the
// loader state of a document that fails to open. Qt's D-Bus connection thread (every X11
// program starts it for the accessibility bridge) can end with the process before its own
// cleanup runs, which leaves the thread's data behind; the suites that meet it collect whole
// stacks (cmake/TestSuites.cmake), or the allocation would show no frame of QtDBus. The GL
// driver needs no line here: it is kept loaded to the end (support/TestMain.cpp), so what it
// keeps is found through its globals.
__attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libdbus\n"
           "leak:libQt6DBus\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libglib\n"
           // Qt 6.4's FFmpeg media backend drops the options it opens each decoder with; libav
           // keeps no frame pointers, so its own library is all the stack shows of them.
           "leak:libavutil\n"
           // Qt 6.4's video window, drawing without a graphics API (offscreen, or an X server
           // without OpenGL), makes a backing store for itself that it never frees.
           "leak:libQt6Multimedia\n"
           "leak:libQt6Pdf\n";
}

}
