// Resource and command identifiers of sapper.exe.
#pragma once

#define IDD_CUSTOM 200
#define IDC_HEIGHT 201
#define IDC_WIDTH 202
#define IDC_MINES 203

#define IDM_NEW 100
#define IDM_BEGINNER 101
#define IDM_INTERMEDIATE 102
#define IDM_EXPERT 103
#define IDM_CUSTOM 104
#define IDM_MARKS 105
#define IDM_EXIT 106
