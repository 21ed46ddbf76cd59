#pragma once

class TestProgramFolder;

// Opens `cn` on a fresh vesk.mdb in the folder, as the start-up does, and
// brings it up to date. Returns false (and the test should fail) when the
// database cannot be prepared.
bool openTestDatabase(const TestProgramFolder& folder);
