# SPDX-License-Identifier: MIT
"""The desktop portal, once started on a test's session bus, mounts its documents' file system
(FUSE) in the runtime folder that the bus gave it; the folder can be removed only once that is
unmounted. A mount whose portal has gone answers nothing, not even whether it is a mount: the
unmount is asked for whatever the folder holds."""
import os
import shutil
import subprocess


def unmount_documents(runtime_folder):
    documents = os.path.join(runtime_folder, "doc")
    if shutil.which("fusermount3"):
        subprocess.run(["fusermount3", "-u", "-z", documents], stderr=subprocess.DEVNULL,
                       check=False)
