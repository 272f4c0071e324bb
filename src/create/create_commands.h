// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Create menu's commands: Make New Pool, Append to Pool and Create New Pickfile.

namespace rinkbook {

class Shell;

void MakeNewPool(Shell& shell);
// Runs with AppendMode 1 and sets it back to 0 however it ends.
void AppendToPool(Shell& shell);
// Shows the picks-file builder, or brings the open one to the front.
void CreateNewPickfile(Shell& shell);

}  // namespace rinkbook
