// Run by the package at the end of an installation opened by hand: its only word to the user,
// as the package has no dialogs of its own.
function sayDone() {
    var done = Session.Installer.CreateRecord(0);
    done.StringData(0) = "Lullmark 2.1 is installed. Start it from the Start menu: Lullmark 2.1.";
    // A message for the user (0x03000000) in a box with an OK button and an information icon.
    Session.Message(0x03000040, done);
    return 1;
}
