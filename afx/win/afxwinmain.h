// The entry point of a program that runs a CWinApp: include this header in
// exactly one source file of the program, beside its global application object.
#pragma once
#include "afx/win/afxapp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
