/*
 * Turns the way a search ended into what its callers need: an end for a failed send, a fault flag,
 * and a sentence in Russian or in English. Both texts are built from one TSearchAccount, whose
 * Moves separates a game that ended during the search from one found already ended, and whose
 * Visibility matters only for NotVisible. The stop check kept here is shared by the whole process,
 * and THelper::Search asks it between passes.
 */
#include "search_end.h"

#include <utility>

#include "prj_class.h"
#include "utf8.h"

namespace {

// The static is built on the first call, so a check can be installed even while other globals are
// still being initialised.
TStopCheck& StopCheck() {
  static TStopCheck check;
  return check;
}

// Integer division gives whole seconds: 2000 ms reads as 2, and 2500 ms would too.
std::string Seconds() { return std::to_string(cMOVE_ANSWER_MS / 1000); }

// Falls back to the class name when the covering window has no title, with a word in front that
// tells the user which of the two is quoted.
std::string CoverName(const TClientVisibility& v) {
  if (!v.CoverTitle.empty()) return "\u00ab" + Utf8FromWide(v.CoverTitle) + "\u00bb";
  return "\u043a\u043b\u0430\u0441\u0441\u0430 \u00ab" + Utf8FromWide(v.CoverClass) + "\u00bb";  // "класса «...»"
}

}  // namespace

// Handled gives no reason to end, so it drops out of the switch to NoMove; TCountingPlayer calls
// this only for the other results.
TSearchEnd SendEnd(TSendResult result) {
  switch (result) {
    case TSendResult::NoAnswer: return TSearchEnd::NoAnswer;
    case TSendResult::Refused: return TSearchEnd::Refused;
    case TSendResult::Gone: return TSearchEnd::NoWindow;
    case TSendResult::Handled: break;
  }
  return TSearchEnd::NoMove;
}

bool IsFault(TSearchEnd end) {
  switch (end) {
    case TSearchEnd::NoMove:
    case TSearchEnd::Won:
    case TSearchEnd::Lost:
    case TSearchEnd::Fresh:
    case TSearchEnd::Stopped: return false;
    // An end added later counts as a fault until it is listed above.
    default: return true;
  }
}

std::string SearchEndMessage(const TSearchAccount& a) {
  const std::string game = "\u00ab" + Utf8FromWide(cGAME_TITLE) + "\u00bb";
  // A prefix for the reason, empty at zero moves so that the reason stands alone. The number
  // follows a label, so no Russian noun has to agree with it.
  const std::string played = a.Moves > 0 ? "Сделано ходов: " + std::to_string(a.Moves) + ". " : "";
  const std::string retry = " и повторите поиск.";
  switch (a.End) {
    case TSearchEnd::NoMove:
      return played + (a.Moves > 0 ? "Больше ходов не доказать" : "Ни один ход не доказан") +
             ": откройте клетку сами или выберите «Играть до конца».";
    case TSearchEnd::Won: return a.Moves > 0 ? played + "Игра выиграна!" : "Игра уже выиграна: начните новую (F2).";
    case TSearchEnd::Lost:
      return a.Moves > 0 ? played + "Открылась мина: игра проиграна." : "Игра уже проиграна: начните новую (F2).";
    case TSearchEnd::Fresh: return "Игра только начата: откройте первую клетку или выберите «Играть до конца».";
    case TSearchEnd::NoWindow: return played + "Окно " + game + " не найдено: запустите игру (левая картинка).";
    case TSearchEnd::NoBoard: return played + "В окне " + game + " не видно поля: включите в игре цвет" + retry;
    case TSearchEnd::NotVisible:
      switch (a.Visibility.State) {
        case TVisibility::Covered:
          return played + "Игру закрывает окно " + CoverName(a.Visibility) + ": выведите игру вперёд" + retry;
        case TVisibility::OffScreen:
          return played + "Игра выходит за край экрана: передвиньте её на экран целиком" + retry;
        // Takes the states other than Covered and OffScreen, such as the Hidden that a platform
        // reports for a missing window.
        default: return played + "Окно игры свёрнуто или скрыто: откройте его" + retry;
      }
    case TSearchEnd::Doubtful: return played + "Не все клетки распознаны: проверьте цвета экрана и игры" + retry;
    case TSearchEnd::Inconsistent: return played + "Поле не сходится ни с одной расстановкой мин: проверьте флажки.";
    case TSearchEnd::Unchanged: return played + "Игра не откликается на ходы: поле не меняется.";
    case TSearchEnd::NoAnswer:
      return played + "Игра не отвечает (ход не принят за " + Seconds() + " с): подождите" + retry;
    case TSearchEnd::Refused:
      return played +
             "Система не пропускает ходы: игра запущена с большими правами. Запустите помощника так же "
             "(от имени администратора).";
    case TSearchEnd::Stopped: return played + "Поиск остановлен.";
  }
  // An end without a case gives the move count alone, or an empty string at zero moves.
  return played;
}

std::string SearchEndLine(const TSearchAccount& a) {
  // Unlike the Russian prefix this one is never empty: 0 gives "played nothing: ", 1 gives "played
  // 1 move, then " and 2 gives "played 2 moves, then ".
  const std::string played =
      a.Moves > 0 ? "played " + std::to_string(a.Moves) + (a.Moves == 1 ? " move, then " : " moves, then ")
                  : "played nothing: ";
  switch (a.End) {
    case TSearchEnd::NoMove: return played + "no move left that can be proved";
    case TSearchEnd::Won:
      return played + (a.Moves > 0 ? "the game is won" : "the game is already won: start a new one");
    case TSearchEnd::Lost:
      return played + (a.Moves > 0 ? "a mine shows: the game is lost" : "the game is already lost: start a new one");
    case TSearchEnd::Fresh: return played + "a fresh game with no cell open: open a cell first";
    // Names the title and the class because BindGameWindow tries both before it gives up.
    case TSearchEnd::NoWindow:
      return played + "no window titled \"" + Utf8FromWide(cGAME_TITLE) + "\" and no visible window of class \"" +
             Utf8FromWide(cGAME_CLASS) + "\": start the game";
    case TSearchEnd::NoBoard: return played + "no board in the game window: switch the game's colour on";
    case TSearchEnd::NotVisible:
      return played + DescribeVisibility(a.Visibility) + ": bring the game into full view and search again";
    case TSearchEnd::Doubtful:
      return played + "some cells show colours that are none of the game's: check the screen's and the game's colours";
    case TSearchEnd::Inconsistent: return played + "the board fits no mine placement: check the flags";
    case TSearchEnd::Unchanged: return played + "the moves changed nothing on the board: the window ignores the clicks";
    case TSearchEnd::NoAnswer:
      return played + "the game did not answer within " + Seconds() + " s: wait until it does and search again";
    case TSearchEnd::Refused:
      return played + "the system refused the moves: the game runs with higher rights, run the assistant the same way";
    case TSearchEnd::Stopped: return played + "stopped";
  }
  return played;
}

// Replaces the earlier check; an empty one means that searches are no longer asked to stop.
void SetSearchStopCheck(TStopCheck check) { StopCheck() = std::move(check); }

bool SearchStopRequested() {
  const TStopCheck& check = StopCheck();
  // The left side guards the call: with no check installed the answer is false and the search goes
  // on.
  return check && check();
}
