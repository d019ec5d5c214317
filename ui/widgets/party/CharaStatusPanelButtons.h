#pragma once

// Invisible touch-and-focus buttons that pages lay over the rows of the
// status panels. Each is an anchored-top-left button whose normal picture is
// a fully transparent layout of its size; its focus highlight (a cursor or a
// pointing finger) is shown by the input manager while it has the focus. The
// column buttons cover n rows with one button and light every row at once;
// with n of 0 or less their highlight node is empty.

namespace nsMenu {
class CustomButton;
}

// 150 x 84 at (0, -84 x row - 34); a 149 x 83 cursor at (0, 1).
nsMenu::CustomButton* createStatusRowButton(int row);
// 150 x 93 at (0, -93 x row - 34); "menu/finger" middle-left at (0, 46.5).
nsMenu::CustomButton* createStatusFingerButton(int row);
// 150 x 84n at (0, -34); cursor i at (0, 84i + 1).
nsMenu::CustomButton* createStatusColumnButton(int n);
// 240 x 70 at (0, -70 x row); a finger at (0, 35).
nsMenu::CustomButton* createWideFingerButton(int row);
// 240 x 70n at (0, 0); finger i at (0, 70i + 35).
nsMenu::CustomButton* createWideFingerColumnButton(int n);
// 240 x (84 + extraHeight) at (0, -84 x row - 34 + yShift); a finger at
// (0, 42 + fingerShift).
nsMenu::CustomButton* createRowFingerButton(int row, float extraHeight, float yShift, float fingerShift);
// 240 x 84n at (0, 0); finger i at (0, 84i + 42).
nsMenu::CustomButton* createWideRowsFingerButton(int n);
