// The reference for holding a decoded original: the file read and decoded by TurboJPEG into one
// 32-bit buffer that is kept, RUNS times. Prints the seconds of each run.
// Usage: pendrimory_turbodecode FILE RUNS
#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: pendrimory_turbodecode FILE RUNS\n", stderr);
        return 2;
    }
    const int runs = std::atoi(argv[2]);
    std::vector<unsigned char> held;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(argv[1], std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tjhandle handle = tjInitDecompress();
        int width = 0, height = 0, subsampling = 0, colours = 0;
        if (!handle
            || tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                                   &subsampling, &colours) != 0) {
            std::fputs("pendrimory_turbodecode: not a JPEG\n", stderr);
            return 1;
        }
        held.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        const int result = tjDecompress2(handle, bytes.data(), static_cast<unsigned long>(bytes.size()), held.data(),
                                         width, 0, height, TJPF_BGRA, 0);
        tjDestroy(handle);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (result != 0)
            return 1;
        std::printf("%.6f %d %d\n", took.count(), width, height);
    }
    return 0;
}
