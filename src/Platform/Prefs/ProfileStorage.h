#pragma once
// Where the profile's files become lasting. On the desktop a file is on disk
// once written; on the web the profile folder is a copy in memory of the
// browser's database, and Sync() starts writing it out (the page's script
// queues one more write when one is running). Stores call it after every
// durable save, so closing the page loses what a kill of the desktop game
// would lose, and no more.
namespace Platform::ProfileStorage {

void Sync();

}  // namespace Platform::ProfileStorage
