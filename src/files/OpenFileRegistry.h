#pragma once

#include <sys/types.h>

// The files the process's CFileControl objects hold open, by device and inode
// so that two spellings of one path (relative, absolute, through a link) are
// one file. All functions are safe to call from any thread.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  bool operator<(const FileIdentity& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
};

// False when the file is already held.
bool RegisterOpenFile(const FileIdentity& file);
void UnregisterOpenFile(const FileIdentity& file);
bool IsFileHeldOpen(const FileIdentity& file);
