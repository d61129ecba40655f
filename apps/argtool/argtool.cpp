// A command-line tool for the palette's tests and the console: it appends one
// record of how it was started to a file, so that a test can see which program
// ran and with which command line.
//
// The file is named by the environment variable PELC_ARGTOOL_OUT, or is the
// program's own path with ".out" appended. A record is the lines
//   program=<the path of the program that ran>
//   cmdline=<the command line as the program received it>
//   arg=<each argument after the program name, split as the C run time splits them>
//   end
// written with one append, so records of several runs never interleave.
#include <windows.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    char self[MAX_PATH * 2] = {};
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self)
        return 2;
    std::string out;
    if (const char* env = std::getenv("PELC_ARGTOOL_OUT"); env != nullptr && *env)
        out = env;
    else
        out = std::string(self) + ".out";

    std::string record = "program=" + std::string(self) + "\n";
    record += "cmdline=" + std::string(GetCommandLineA()) + "\n";
    for (int i = 1; i < argc; ++i)
        record += "arg=" + std::string(argv[i]) + "\n";
    record += "end\n";

    // FILE_APPEND_DATA makes each write land at the end, even with other writers.
    for (int attempt = 0; attempt < 50; ++attempt) {
        HANDLE h = CreateFileA(out.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            BOOL ok = WriteFile(h, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
            CloseHandle(h);
            return ok && written == record.size() ? 0 : 3;
        }
        Sleep(20);
    }
    return 4;
}
