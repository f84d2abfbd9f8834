// SPDX-License-Identifier: MIT
// The program's entry: registers the window classes, creates the main
// window and runs the message loop through the accelerator table.
#include "EditorState.h"
#include "files/FileCommands.h"
#include "frame/Frame.h"
#include "view/View.h"

namespace {

BOOL RegisterEditorClasses(HINSTANCE instance) {
    WNDCLASS main{};
    main.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
    main.lpfnWndProc = WNDPROC;
    main.hInstance = instance;
    main.hIcon = LoadIcon(instance, editor.frame.appName);
    main.hCursor = LoadCursor(0, IDC_IBEAM);
    main.hbrBackground = COLOR_WINDOW + 1;
    main.lpszMenuName = editor.frame.appName;
    main.lpszClassName = editor.frame.appName;
    if (!RegisterClass(&main)) return FALSE;

    WNDCLASS position{};
    position.style = CS_VREDRAW | CS_HREDRAW;
    position.lpfnWndProc = POSWNDPROC;
    position.hInstance = instance;
    position.hCursor = LoadCursor(0, IDC_ARROW);
    position.hbrBackground = COLOR_WINDOW + 1;
    position.lpszClassName = POSITION_CLASS;
    return RegisterClass(&position) != 0;
}

}  // namespace

SHORT WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, SHORT showCommand) {
    lstrcpy(editor.frame.appName, "Edit");
    if (!previous && !RegisterEditorClasses(instance)) return 0;
    editor.frame.appInstance = instance;
    HWND window =
        CreateWindow(editor.frame.appName, NO_FILE_TITLE, WS_OVERLAPPEDWINDOW | WS_VSCROLL,
                     CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, instance, nullptr);
    // Without its window (memory was short) the program cannot run at all.
    if (!window) return 0;
    ShowWindow(window, showCommand);
    // The command line is a file to open, or nothing.
    OpenStartupFile(window, commandLine);
    HANDLE accelerators = LoadAccelerators(instance, "EditAccelerators");
    MSG message;
    while (GetMessage(&message, 0, 0, 0)) {
        if (!TranslateAccelerator(editor.frame.mainWindow, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    return static_cast<SHORT>(message.wParam);
}
