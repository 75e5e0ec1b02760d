#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A PostgreSQL server of a test's own, never the system's: a cluster made in FOLDER, listening on
# a Unix socket in FOLDER alone (no TCP port), with a database "kobaru" of a superuser "kobaru"
# whom the socket trusts (only its owner can reach the folder).
#   postgres_cluster.sh start FOLDER   makes the cluster the first time, starts it, and prints
#                                      its address (postgresql://kobaru@/kobaru?host=FOLDER)
#   postgres_cluster.sh stop FOLDER    stops it (fast: clients are cut off); the folder stays,
#                                      for a start again
# As root the server runs as the postgres user (PostgreSQL refuses root), who then owns FOLDER.
# fsync stays on: what the tests and benches measure is what a real server does.
set -euo pipefail
if [ $# -ne 2 ] || { [ "$1" != start ] && [ "$1" != stop ]; }; then
  echo "usage: $0 start|stop FOLDER" >&2
  exit 2
fi
action=$1
folder=$(realpath -m "$2")
# The folder stands in the address as it is, and holds the socket, whose path the system keeps
# short (107 bytes, with the socket's own name of 12).
if [[ ! "$folder" =~ ^[A-Za-z0-9/._-]+$ ]] || [ ${#folder} -gt 90 ]; then
  echo "$0: $folder: use a folder of at most 90 characters, of letters, digits and /._-" >&2
  exit 2
fi
bin=$(find /usr/lib/postgresql -mindepth 2 -maxdepth 2 -name bin -type d 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ] || [ ! -x "$bin/pg_ctl" ]; then
  echo "$0: no PostgreSQL server under /usr/lib/postgresql (Debian's package postgresql)" >&2
  exit 1
fi
as=()
if [ "$(id -u)" -eq 0 ]; then as=(runuser -u postgres --); fi

if [ "$action" = stop ]; then
  if "${as[@]}" "$bin/pg_ctl" -D "$folder/data" status >/dev/null 2>&1; then
    "${as[@]}" "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
  fi
  exit 0
fi

mkdir -p "$folder"
if [ ! -f "$folder/data/PG_VERSION" ]; then
  if [ ${#as[@]} -gt 0 ]; then chown postgres: "$folder"; fi
  chmod 700 "$folder"
  if ! "${as[@]}" test -w "$folder"; then
    echo "$0: the postgres user cannot write $folder: choose a folder under one it can enter" >&2
    exit 1
  fi
  "${as[@]}" "$bin/initdb" -D "$folder/data" -U kobaru -A trust -E UTF8 --locale=C --no-sync \
    >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
fi
if ! "${as[@]}" "$bin/pg_ctl" -D "$folder/data" status >/dev/null 2>&1; then
  "${as[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 30 \
    -o "-c listen_addresses='' -c unix_socket_directories='$folder'" start >/dev/null ||
    { tail -n 20 "$folder/server.log" >&2; exit 1; }
fi
if ! "${as[@]}" "$bin/psql" -h "$folder" -U kobaru -d postgres -tAc \
  "SELECT 1 FROM pg_database WHERE datname = 'kobaru'" | grep -q 1; then
  "${as[@]}" "$bin/createdb" -h "$folder" -U kobaru kobaru
fi
echo "postgresql://kobaru@/kobaru?host=$folder"
