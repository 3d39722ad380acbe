#pragma once
// What runs the app's frames and keeps its files: a plain loop and the disk
// on the desktop and phones; the page's animation frames and IndexedDB in a
// browser. The app asks these questions instead of testing for the browser.
#include <functional>
#include <string>

namespace host {

/// Whether the host calls every frame itself (the browser's animation
/// frames): a frame must then never sleep or wait for events, it is simply
/// not drawn when nothing changed.
bool drives_frames();

/// Runs `step` once a frame until it returns false, then `finish`, which
/// gives the exit status; both are released after it. The desktop loops
/// here and returns that status; the browser returns 0 at once (the page
/// calls `step` from then on) and hands the status to the page at the end.
int run(std::function<bool()> step, std::function<int()> finish);

/// Calls `hidden` whenever the page is hidden or left, while the game can
/// still save (browser only: elsewhere SDL reports going to the background).
void on_page_hidden(std::function<void()> hidden);

/// Makes what was written to the user folder last through a reload or a
/// closed tab (browser: copies it into IndexedDB; elsewhere the files are on
/// disk already).
void persist_user_folder();

/// Whether the player's system asks for less motion on screen (a browser's
/// `prefers-reduced-motion: reduce`); false where the host cannot tell.
bool prefers_reduced_motion();

/// Tells the page whether a field is typed into (browser only: its hidden
/// input takes the focus, which brings up a phone's keyboard; elsewhere
/// SDL's text input does that).
void set_typing(bool on);

/// Whether the app may offer to quit: a page cannot close its own tab.
bool can_quit();

/// Offers the file at `path` to the player as a download named `name`
/// (browser only, where the user folder is out of the player's reach);
/// false where the file simply stays where it was written.
bool offer_download(const std::string& path, const std::string& name);

}  // namespace host
