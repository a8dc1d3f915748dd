# Sourced by the install and package checks: the one list of the files an
# install holds, relative to its prefix. Nothing else may be installed.
app_id="org.vantrel.Vantrel"
expected_files=(
  bin/vantrel
  bin/vantrel-crc
  share/applications/vantrel.desktop
  share/icons/hicolor/32x32/apps/vantrel.png
  share/icons/hicolor/48x48/apps/vantrel.png
  share/icons/hicolor/64x64/apps/vantrel.png
  share/icons/hicolor/128x128/apps/vantrel.png
  share/icons/hicolor/256x256/apps/vantrel.png
  share/icons/hicolor/scalable/apps/vantrel.svg
  share/man/man1/vantrel-crc.1
  "share/metainfo/$app_id.metainfo.xml"
)
