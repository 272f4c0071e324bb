// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The form names of the program's windows: each window's objectName, by which the help file's
// topics (help/help_topics.cpp), the commands that look for an open window and the tests know it.
// Plain text, so that the core may use it as well. The controls' names stay beside the controls
// that carry them (each is written once, where its control is made).

namespace rinkbook::form {

inline constexpr char kMainWindow[] = "Divivivo";
inline constexpr char kPlayerStats[] = "frmhock";
inline constexpr char kStandings[] = "frmplstats";
inline constexpr char kStatsEntry[] = "frmupdate";
inline constexpr char kInternetUpdate[] = "internetupdate";
inline constexpr char kPicksEntry[] = "GETPICK";
inline constexpr char kPicksBuilder[] = "Form1";
inline constexpr char kDownload[] = "parser";
inline constexpr char kSubmitForm[] = "frmsubmit";
inline constexpr char kGuide[] = "Form2";
inline constexpr char kAbout[] = "frmabout";
inline constexpr char kDisclaimer[] = "Disclaimer";
inline constexpr char kHelp[] = "vovuhelp";
inline constexpr char kImport[] = "frmimport";
inline constexpr char kImportRow[] = "frmimportrow";
inline constexpr char kHistory[] = "frmhistory";
inline constexpr char kPeople[] = "frmpeople";
inline constexpr char kSendMail[] = "frmsend";
inline constexpr char kNewSeason[] = "frmnewseason";
inline constexpr char kRoutine[] = "frmroutine";
inline constexpr char kPrintPreview[] = "frmpreview";
inline constexpr char kPoolDetails[] = "frmpooldetails";
inline constexpr char kGoalies[] = "frmgoalies";

}  // namespace rinkbook::form
