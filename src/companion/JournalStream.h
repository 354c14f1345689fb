#pragma once

namespace lullmark {

// True when standard error goes to the journal, as systemd tells its services.
bool standardErrorIsJournal();

} // namespace lullmark
