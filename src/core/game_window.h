// The game's window as the assistant finds it and as the stand-in game registers it: its title in
// the Russian Windows, and its window class, which is the same in every language of the game.
#pragma once

// "Сапер": the window with this title is taken first.
inline constexpr wchar_t cGAME_TITLE[] = L"\u0421\u0430\u043f\u0435\u0440";
// Where no window has that title (the game in another language: "Minesweeper", "Démineur",
// "Buscaminas", ...), a visible top-level window of this class is taken, whatever its title.
inline constexpr wchar_t cGAME_CLASS[] = L"Minesweeper";
