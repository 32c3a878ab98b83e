// shortcut-target: prints the path that a shell shortcut (.lnk) leads to,
// as the shell itself resolves it, in UTF-8 on one line. Exit code 1 when
// the shortcut cannot be read.
//
//   shortcut-target C:\path\to\name.lnk

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <string>

namespace {

bool WriteUtf8Line(const std::wstring& text) {
  std::wstring line = text + L"\n";
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), utf8.data(), length, nullptr, nullptr);
  DWORD written = 0;
  return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
         written == utf8.size();
}

// The target path, or "" when the shortcut cannot be read.
std::wstring TargetOf(const wchar_t* shortcut) {
  std::wstring target;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link))))
    return target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t path[MAX_PATH];
    if (SUCCEEDED(file->Load(shortcut, STGM_READ)) && link->GetPath(path, MAX_PATH, nullptr, 0) == S_OK) target = path;
    file->Release();
  }
  link->Release();
  return target;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc != 2) {
    WriteUtf8Line(L"usage: shortcut-target SHORTCUT.lnk");
    return 2;
  }
  CoInitialize(nullptr);
  const std::wstring target = TargetOf(argv[1]);
  CoUninitialize();
  if (target.empty()) return 1;
  return WriteUtf8Line(target) ? 0 : 1;
}
