/*
 * Implements the platform layer twice, chosen at compile time: the Windows half converts wide
 * system strings to UTF-8 and switches the console to UTF-8, while the POSIX half passes narrow
 * strings through as they are. Path conversion to and from UTF-8 is shared and goes through
 * std::u8string. On Windows, prepareStandardStreams keeps the console's previous output code page
 * in a file-level variable and registers an exit handler that restores it. File mappings outlive
 * the handles and descriptors that made them, which are closed before returning.
 */
#include "core/platform.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <initializer_list>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hmf::core {

std::filesystem::path pathFromUtf8(std::string_view text)
{
    // Each byte becomes one char8_t unchanged, with no check that the text is valid UTF-8.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string pathToUtf8(const std::filesystem::path& path)
{
    // Copies the path's UTF-8 form byte for byte into a plain string.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32

namespace {

std::string wideToUtf8(const wchar_t* text)
{
    // A first call with no buffer asks for the size, which includes the terminating zero because
    // -1 marks the input as zero-terminated; 1 means an empty string and 0 a failure, and both
    // give an empty result.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the terminating zero
    return out;
}

// Output code page in use before the switch to UTF-8; read only by the exit handler.
UINT g_consoleOutputCodePage = 0;

void restoreConsoleCodePage()
{
    SetConsoleOutputCP(g_consoleOutputCodePage);
}

} // namespace

std::filesystem::path executableDirectory()
{
    // Starts at MAX_PATH and doubles until the whole name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            std::error_code ec;
            // With no module name, the current directory is used; a failure there yields an empty
            // path through ec.
            return std::filesystem::current_path(ec);
        }
        // A length equal to the buffer size means the name was cut short, so only a shorter length
        // is a whole name.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2); // a long path (\\?\ names reach 32,767 characters)
    }
}

std::optional<std::string> environmentVariable(const char* name)
{
    const std::wstring wideName(name, name + std::char_traits<char>::length(name)); // ASCII names
    const wchar_t* value = _wgetenv(wideName.c_str());
    // Unset and empty are both nullopt, as in the POSIX version.
    if (!value || !*value)
        return std::nullopt;
    return wideToUtf8(value);
}

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    // The wide command line is parsed again and argv is used only when that fails; on success the
    // count comes from the wide parse, not from argc.
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    args.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        args.push_back(wideToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

void prepareStandardStreams()
{
    // GetConsoleOutputCP gives 0 when it fails, as with no console; a console already on UTF-8 is
    // left alone and no handler is registered.
    if (const UINT page = GetConsoleOutputCP(); page != 0 && page != CP_UTF8) {
        if (SetConsoleOutputCP(CP_UTF8)) {
            // Stored and registered only after the switch succeeded, so the exit handler restores
            // a page that really was in use.
            g_consoleOutputCodePage = page;
            std::atexit(restoreConsoleCodePage);
        }
    }
    // A stream without a handle (a program started with none) has no descriptor to set.
    for (FILE* stream : {stdout, stderr})
        if (const int fd = _fileno(stream); fd >= 0)
            _setmode(fd, _O_BINARY);
}

std::ptrdiff_t writeStandardOutput(const char* data, std::size_t size)
{
    // _write takes an unsigned int; a larger piece is written by the caller's next call.
    const auto piece = static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30));
    return _write(1, data, piece);
}

bool stdoutShowsColour()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode))
        return false; // a file or a pipe
    // A mode already on means colour shows; otherwise turning it on decides, and a console that
    // refuses gives false.
    return (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
           SetConsoleMode(out, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

std::string_view mapFileReadOnly(const std::filesystem::path& path)
{
    // While this handle is open, other openers may read or delete the file but not write it.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    LARGE_INTEGER size{};
    const void* view = nullptr;
    // A mapping of an empty file is refused by the system itself.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
        if (const HANDLE mapping =
                CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
            view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
            CloseHandle(mapping); // the view keeps the mapping
        }
    }
    // The mapped view keeps the file open, so its handle can be closed at once.
    CloseHandle(file);
    // An empty file or a failed mapping leaves view null, and both give the same empty result as a
    // failed open.
    if (!view)
        return {};
    return {static_cast<const char*>(view), static_cast<std::size_t>(size.QuadPart)};
}

#else

std::string_view mapFileReadOnly(const std::filesystem::path& path)
{
    // O_CLOEXEC keeps the descriptor out of any child process started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat st = {};
    void* view = MAP_FAILED;
    // Only regular, non-empty files are mapped; a directory, a device or a zero-length file gives
    // an empty result.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        view = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (view == MAP_FAILED)
        return {};
    return {static_cast<const char*>(view), static_cast<std::size_t>(st.st_size)};
}

std::filesystem::path executableDirectory()
{
    std::error_code ec;
    // /proc/self/exe names the running binary on Linux; where it cannot be read, the current
    // directory is used, or an empty path if that fails too.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::optional<std::string> environmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void prepareStandardStreams()
{
    // Only a descriptor that is really closed (EBADF) is replaced; any other fcntl failure leaves
    // it alone.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        const int fd = open("/dev/null", O_RDONLY);
        // open takes the lowest free descriptor, so with 0 open it is 1 itself and stays; any
        // other number is duplicated onto 1 and then closed.
        if (fd >= 0 && fd != STDOUT_FILENO) {
            dup2(fd, STDOUT_FILENO);
            close(fd);
        }
    }
}

std::ptrdiff_t writeStandardOutput(const char* data, std::size_t size)
{
    // A single write: a short count or -1 goes back to the caller, which loops as needed.
    return ::write(STDOUT_FILENO, data, size);
}

bool stdoutShowsColour()
{
    // Any terminal counts as showing colour.
    return isatty(STDOUT_FILENO) != 0;
}

#endif

} // namespace hmf::core
